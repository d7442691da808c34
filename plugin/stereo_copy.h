#pragma once
// The audio path: two input channels copied to two output channels.

namespace murik {

// Copies frames [from, to) of each input channel to the matching output channel, with the
// effect of reading both inputs of a frame before writing either output, so a host may pass
// the same buffers for input and output.
void copyStereo(float* const* inputs, float* const* outputs, int from, int to);

}  // namespace murik
