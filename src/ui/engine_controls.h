// The main dialog's controls as the engine meets them: an edit box that shows the engine's bytes and
// gives what was typed as the engine reads it, and a list box the engine writes its listings into.
// Engine texts are bytes as the data file holds them, shown as UTF-8 where they are valid UTF-8 and as
// Latin-1 otherwise; a text ends at its first NUL, as the window system's texts do.
#pragma once

#include <string>
#include <string_view>

#include "base/line_sink.h"
#include "experiment/front_end_texts.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/message_box.h"

namespace tolvane {

class EngineEdit final : public toolkit::EditControl {
 public:
  // What was typed, up to its first NUL, as UTF-8.
  std::string Typed() const;
  // What was typed, up to its first NUL, in the platform's file name encoding.
  std::string TypedFileName() const;
  // Replaces the text with engine bytes, up to their first NUL.
  void Show(std::string_view bytes);
};

class EngineListBox final : public toolkit::ListBoxControl, public LineSink {
 public:
  void Clear() override;
  // Adds engine bytes as one line, up to their first NUL.
  void Append(std::string_view line) override;
};

// A message of the engine's catalogue as the window's message box shows it.
toolkit::Message BoxOf(const Message& message, toolkit::MessageButtons buttons = toolkit::MessageButtons::Ok);

}  // namespace tolvane
