#pragma once
// A header of probe_low, which the layer above sees.
