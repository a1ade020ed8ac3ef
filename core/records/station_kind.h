#pragma once
// Polling stations come in two kinds with files of their own: normal stations have a Segretario,
// special stations do not.

namespace core {

enum class StationKind { Normal, Special };

}  // namespace core
