// Decodes a JPEG picture straight into the pixel format the screen takes.
#pragma once

#include <QByteArrayView>
#include <QImage>

// The picture as 32-bit RGB (QImage::Format_RGB32, what the window system's backing store holds), decoded by
// libjpeg in one pass with no image plugin and no conversion afterwards; a null image when it is no JPEG or the
// system has no libjpeg. libjpeg is opened for the decoding only.
QImage DecodeJpeg(QByteArrayView file);
