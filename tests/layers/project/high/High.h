// A header of case_high.
#pragma once

int High();
