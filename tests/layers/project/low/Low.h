// A header of case_low.
#pragma once

int Low();
