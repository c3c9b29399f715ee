// Text measuring and drawing as the panel does it for each contact: the widths of an ANSI status
// pane's words in the panel's font, a status pane laid out and painted again after its text
// changed, and the width of Japanese text, whose characters the panel's font lacks and a
// fallback font draws.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
using platform::text::Coding;

const draw::Font kPanelFont{"Arial", 8.25};

// A verification status as the summary pane shows it (ANSI), two lines.
constexpr std::string_view kStatus =
    "ERROR: The address was found but the suite is missing. Street: 100 Main St, Springfield, "
    "IL 62701-1234 (Sangamon County).\r\nZIP+4 corrected; phone 217-555-0100 verified.";

// The status text in the pieces the rich-text box measures: each word with its blanks.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    end = end == std::string_view::npos ? text.size() : text.find_first_not_of(' ', end);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

void BM_AnsiStatusWords(benchmark::State& state) {
  const std::vector<std::string_view> words = Words(kStatus);
  for (auto _ : state) {
    int width = 0;
    for (const std::string_view word : words) width += draw::TextExtent(kPanelFont, word).cx;
    benchmark::DoNotOptimize(width);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStatus.size()));
}
BENCHMARK(BM_AnsiStatusWords);

void BM_JapaneseText(benchmark::State& state) {
  // "東京都千代田区丸の内1-1 日本" in UTF-8.
  const std::string text =
      "\u6771\u4EAC\u90FD\u5343\u4EE3\u7530\u533A\u4E38\u306E\u5185\u0031\u002D\u0031 "
      "\u65E5\u672C";
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw::TextExtent(kPanelFont, text, Coding::kUtf8));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JapaneseText);

// The summary pane, its text set anew and painted, as after each contact of a batch.
void BM_StatusPane(benchmark::State& state) {
  platform::time::VirtualClock clock;
  ui::EventLoop loop(clock);
  ui::Form form("Pellumar", loop);
  form.SetScaleMode(ui::vbPixels);
  form.Move(0, 0, 500 * ui::kTwipsPerPixel, 120 * ui::kTwipsPerPixel);
  auto& pane = form.Add<ui::RichTextBox>("rtbStatus", 2);
  pane.Move(0, 0, 479, 89);
  pane.SetScrollBars(ui::vbVertical);
  pane.SetFont(kPanelFont);
  form.Show();
  draw::Surface picture(form.PixelWidth(), form.PixelHeight());
  form.Invalidate();
  form.PaintChanges(picture);
  int contact = 0;
  for (auto _ : state) {
    pane.SetText(std::string(kStatus) + std::to_string(++contact % 10));
    benchmark::DoNotOptimize(form.PaintChanges(picture));
  }
}
BENCHMARK(BM_StatusPane);

}  // namespace
