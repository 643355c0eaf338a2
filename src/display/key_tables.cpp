/*
 * Constant tables that tie keys to actions, one for each view, handed out as spans over static
 * arrays. A row lists single bytes and named keys that share one action. No key stands in two rows
 * of the same table, so row order does not decide what a key does.
 */
#include "display/key_tables.h"

namespace ondivar {

namespace {

constexpr std::string_view kEnter = "\r\n";
constexpr std::string_view kBackspace = "\x7f\b";
constexpr std::string_view kQuit = "qQ";
// A single char with no terminating zero, so the rows that use it build a view with an explicit
// length of 1.
constexpr char kCtrlL = '\f';

using N = NamedKey;

// First and Last come before Enter, so that the help names the keys that
// go to a count as "g, G ou Entree".
constexpr KeyRow<ViewerAction> kViewerKeys[] = {
    {"g", {N::Home}, ViewerAction::First},
    {"G", {N::End}, ViewerAction::Last},
    {" ", {}, ViewerAction::Forward},
    {kEnter, {}, ViewerAction::ForwardOrGoTo},
    {"nfj", {N::Right, N::Down, N::PageDown}, ViewerAction::Forward},
    {"bpk", {N::Left, N::Up, N::PageUp}, ViewerAction::Back},
    {kBackspace, {}, ViewerAction::Back},
    {"0123456789", {}, ViewerAction::Digit},
    {"e", {}, ViewerAction::Play},
    {"h?", {}, ViewerAction::Help},
    {std::string_view(&kCtrlL, 1), {}, ViewerAction::Redraw},
    {kQuit, {}, ViewerAction::Quit},
};

// Both cases are listed because the table holds exact bytes; pieceLetterOf folds them into one.
constexpr std::string_view kPieceKeys = "cdefghijklCDEFGHIJKL";

constexpr KeyRow<PlayKey> kPlayKeys[] = {
    {kPieceKeys, {}, {PlayAction::Select}},
    {"", {N::Left}, {PlayAction::Slide, Direction::Left}},
    {"", {N::Right}, {PlayAction::Slide, Direction::Right}},
    {"", {N::Up}, {PlayAction::Slide, Direction::Up}},
    {"", {N::Down}, {PlayAction::Slide, Direction::Down}},
    {" ", {}, {PlayAction::Coach}},
    {kEnter, {}, {PlayAction::Coach}},
    {"?", {}, {PlayAction::Hint}},
    {"uU", {}, {PlayAction::Undo}},
    {kBackspace, {}, {PlayAction::Undo}},
    {"sS", {}, {PlayAction::Solution}},
    {kQuit, {}, {PlayAction::Back}},
    {std::string_view(&kCtrlL, 1), {}, {PlayAction::Redraw}},
};

}  // namespace

std::span<const KeyRow<ViewerAction>> viewerKeys() { return kViewerKeys; }
// An empty span: this table binds no key.
std::span<const KeyRow<HelpAction>> helpKeys() { return {}; }
std::span<const KeyRow<PlayKey>> playKeys() { return kPlayKeys; }

char pieceLetterOf(const KeyName& key) {
  const char letter = key.character;
  // 'e' becomes 'E'; any other byte, including the 0 of a named key, comes back unchanged.
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

}  // namespace ondivar
