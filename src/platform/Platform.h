#pragma once
// Everything of the stand-in layer in one include.

#include "Archive.h"
#include "Containers.h"
#include "Exceptions.h"
#include "File.h"
#include "FileSystem.h"
#include "Object.h"
#include "String.h"
#include "Types.h"
