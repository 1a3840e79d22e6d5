#include "Low.h"

int Low() {
    return 1;
}
