#pragma once
// The functions of the call table; each reads its fields from the parameter
// block and writes its results back there.
#include "driver/vexlin/slot_args.h"

namespace qv::vexlin {

void GetDriverVersion(SlotArgs& a);   // 0
void SetAuxOutput(SlotArgs& a);       // 4
void BuildRampTable(SlotArgs& a);     // 7
void DetectCard(SlotArgs& a);         // 12
void SetPulseWidth(SlotArgs& a);      // 15
void ReadInputs(SlotArgs& a);         // 20
void SetMotorCurrent(SlotArgs& a);    // 22
void SetSpeed(SlotArgs& a);           // 23
void SetEncoderCheck(SlotArgs& a);    // 24
void SetStepMode(SlotArgs& a);        // 25
void SetOutputMode(SlotArgs& a);      // 27

}  // namespace qv::vexlin
