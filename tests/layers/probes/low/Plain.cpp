// A file of probe_low that includes nothing: the build forces the files into it.
int Plain();
