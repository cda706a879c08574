// Reading the report settings step by step, so that the settings window
// gets report_to_file even when reading the file name fails afterwards.
#pragma once

#include "settings/settings_store.h"

namespace ostrand {

// Reads Raport, then Raport_plik, each found into settings at once; what
// was read before a failure stays there. Raises RegistryError.
void read_report_settings_into(ReportSettings& settings);

}  // namespace ostrand
