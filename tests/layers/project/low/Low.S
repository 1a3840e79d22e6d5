/* An assembly unit of case_low, which the fence cannot judge. */
