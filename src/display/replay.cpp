#include "display/replay.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "console/key_mode.h"
#include "console/keys.h"
#include "console/output.h"
#include "console/terminal.h"
#include "display/board_picture.h"
#include "display/picture_style.h"
#include "display/viewer_model.h"

namespace ondivar {

namespace {

// Into a file, a pipe, or a terminal that is no viewer: a prompt before
// each position, then one key, then its picture. No key mode holds the
// keys here, so a wait ends only with a key or the end of input.
void promptedReplay(const std::vector<Board>& path, KeyInput& keys, Output& out,
                    const ReplayWords& words, const PictureStyle& style, bool onTerminal) {
  BoardPicture picture;
  for (std::size_t at = 0; at < path.size(); ++at) {
    // Only a terminal is told the move: files and pipes get the prompt alone.
    const std::optional<ReplayStep> step =
        onTerminal ? std::optional<ReplayStep>(stepAt(path, at)) : std::nullopt;
    out.writeLine(step ? words.countedPrompt(*step) : std::string(words.prompt));
    // Everything is out before the program waits; once the input has ended
    // nothing waits, and the pictures are gathered.
    if (!keys.ended()) out.flush();
    keys.takeKey();
    Highlight moved;
    if (step && style.highlights && step->move)
      moved = pieceArea(step->move->kind, step->move->to());
    picture.draw(path[at]);
    picture.print(out, style.blanks, moved);
  }
}

}  // namespace

void runViewer(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
               Output& out, const ScreenSettings& settings) {
  const ConsolePort& port = keys.port();
  ViewerModel model = startViewer(path, letters);
  Screen screen;
  const auto show = [&](ScreenChange change) {
    out.write(showView(screen, model, settings, port.windowSize(out.fd()), change));
  };
  show(ScreenChange::None);
  for (;;) {
    out.flush();
    // On a slow line the keys typed while the last view goes out are taken
    // together, and only the view they lead to is drawn.
    port.drain(out.fd());
    KeyPress press = keys.takeKey();
    ScreenChange change = ScreenChange::None;
    for (;;) {
      if (press.wait == KeyWait::Ended) {
        model = atInputEnd(std::move(model));
        show(ScreenChange::None);
        out.write(leaveView(screen));
        return;
      }
      if (press.wait == KeyWait::Continued) {
        change = ScreenChange::Whole;  // after a stop the shell has written its lines
      } else if (press.wait == KeyWait::Resized) {
        if (change == ScreenChange::None) change = ScreenChange::Resized;
      } else if (press.wait == KeyWait::Pressed) {
        model = afterKey(std::move(model), press);
        if (model.ask == ViewerAsk::Leave) {
          out.write(leaveView(screen));
          return;
        }
        if (model.ask == ViewerAsk::Redraw) change = ScreenChange::Whole;
      }
      if (!keys.keyWaiting()) break;
      press = keys.takeKey();
    }
    show(change);
  }
}

void replay(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
            Output& out, const ReplayWords& words) {
  const bool onTerminal = out.toTerminal();
  // What goes to a file or a pipe waits for no key from a terminal: the
  // keys there are for a person who cannot see what they would show.
  if (!onTerminal && isatty(keys.fd()) != 0) keys.end();
  std::optional<KeyMode> keyMode;
  if (!keys.ended()) keyMode.emplace(keys);
  const PictureStyle style = pictureStyleFor(out);
  if (onTerminal && keyMode && keyMode->active()) {
    runViewer(path, letters, keys, out,
              {&words, style, takesControlSequences(std::getenv("TERM"))});
  } else {
    promptedReplay(path, keys, out, words, style, onTerminal);
  }
}

}  // namespace ondivar
