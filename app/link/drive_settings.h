#pragma once
// Direction signs, backlash in steps and the encoder settings of the drives.
#include <cstdint>
#include <string>

#include "app/vb/vb.h"

namespace qv {

// "d" with polarity x backlash direction per motor (X, Z, Y, A).
std::string DirectionCommand();
// "b" with each axis's backlash in steps, unscaled by MachiningScale (X, Z, Y, A).
// The conversion goes through the step carry like every distance.
vb::Checked<std::string> BacklashCommand();
// X 1, Z 2, Y 4, A 8: the encoder flags in motor order.
int16_t BuildEncoderMask();
// "w" with EncoderTolerance, EncoderMask and n.
std::string EncoderSettingsCommand(int16_t n);

// Sends "d" and "b", then the encoder settings (encodermaybe). Errors go to
// the common error routine.
void FBandBL();
// Builds EncoderMask and sends the encoder settings with EncoderAutoCorrect.
void encodermaybe();
// "w" only on a Windows 98 card system with an encoder board.
void SendEncoderSettings(int16_t n);

}  // namespace qv
