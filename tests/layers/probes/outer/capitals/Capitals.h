#pragma once
// A header of a layer inside probe_outer, which that layer does not use.
