/* A C unit of case_low that reaches up to the layer above. */
#include "../high/High.h"
