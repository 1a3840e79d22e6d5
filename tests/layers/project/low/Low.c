/* A C unit of case_low. */
#include "Low.h"
