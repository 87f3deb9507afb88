#pragma once
// The family capabilities the wizard reads from the list the host hands over
// (the device catalogue's, data/devices.json). The host does not interpret
// them.

namespace Tsy_Capability {

constexpr const char* Pmcd = "pmcd";                          // phase-matched clock dividers
constexpr const char* Bufgctrl = "bufgctrl";                  // BUFGCTRL and its clock muxes
constexpr const char* BufgmuxCtrl = "bufgmux_ctrl";           // the clock mux primitive is BUFGMUX_CTRL
constexpr const char* PerformanceModes = "performance_modes"; // speed keys carry MS_/MR_; ODDR flip-flops
// "dcm_primitive=DCM_ADV": the family's DCM primitive type.
constexpr const char* DcmPrimitivePrefix = "dcm_primitive=";
// "class=membra3e": a family class that selects page rules.
constexpr const char* ClassPrefix = "class=";

} // namespace Tsy_Capability
