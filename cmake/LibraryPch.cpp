#include "LibraryPch.h"
