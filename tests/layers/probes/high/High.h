#pragma once
// A header of the layer above probe_low, which none of its files may reach.
