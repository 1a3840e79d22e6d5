// The graphic classes that need Qt, as a module that imagedriver loads when a file asks for one. Merely
// linking Qt would add some 15 ms to every run, which is as long as the simple formats take to decode.
#include "viewer/PlatformClasses.h"

extern "C" const TPlatformClasses QtGraphicClasses = PlatformClasses;
