// Which resource of the program file holds the picture that a layout row names by its file name.
#pragma once

// The resource name of the picture file `fileName` (as the layout names it); null for a name the program lacks.
const wchar_t* PictureResourceName(const char* fileName);
