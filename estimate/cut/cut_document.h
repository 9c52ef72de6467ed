#pragma once

// The cut plan's settings as a member of the list's document:
//
//   "cut": {"stock": [{"length": "6000", "onHand": "4"}, {"length": "3000",
//           "onHand": ""}], "kerf": "3", "trim": "0", "minOffcut": "500"}
//
// Texts as the user typed them, as the positions keep theirs. A document
// without the member, or a member without a field, reads with the defaults
// (CutSettings{}). Only the document's own code includes this header.

#include "estimate/cut/cut_list.h"
#include "estimate/formats/json_writer.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace estimate {

// Writes the member `"cut": {...}` of a document being written.
void WriteCutMember(JsonWriter& json, const CutSettings& settings);

// Reads the member into `settings`; the reason in Russian where it is
// written wrong, empty otherwise.
std::string ReadCutMember(const nlohmann::json& member, CutSettings& settings);

} // namespace estimate
