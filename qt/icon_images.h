// Reads the program's icon file, so that showing it needs no image plugin.
#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QList>

// The images of an icon file (ICO) whose entries are 24- or 32-bit bitmaps, in the file's order; the AND mask makes
// the pixels it covers transparent. An entry in another form (PNG, fewer colours) is left out.
QList<QImage> ReadIconImages(QByteArrayView file);

// The program's icon from its resources, every size it holds. Qt would find the icon's format by trying each image
// plugin in turn, loading them all; the icon's bitmaps are read here instead.
QIcon ProgramIcon();
