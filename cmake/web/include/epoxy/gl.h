// The engine's GL include for the web build: WebGL 2 is OpenGL ES 3.0, called directly, no loader.
#pragma once

#include <GLES3/gl3.h>
