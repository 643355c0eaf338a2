/*
 * Turns a BoardFault, or the errno of a failed open or read, into French text, and picks the exit
 * status that goes with a fault. faultLine gives the short sentence; faultPointer chooses a
 * builder by the fault's kind, and the builders start from the path and positions[0] before they
 * explain the mistake. Paths pass through shownPath before they enter a message. Nothing is
 * written here and no state is kept between calls, though shownPath switches the calling thread's
 * locale and puts it back before it returns.
 */
#include "app/board_messages.h"

#include <locale.h>

#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace ondivar {

namespace {

constexpr std::uint8_t kFreeCellLetters = 2;  // A and B

// `path` as a terminal can show it: a byte that is no printable text in
// the locale's encoding (a control, C1 controls in UTF-8 and bytes that an
// 8-bit terminal takes for them included, or a byte of no character) would
// act on the terminal instead, so each such byte is written as \xNN, and
// the backslash itself as \\.
std::string shownPath(const char* path) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The locale's character set, for this look alone: the rest of the
  // program keeps the C locale's.
  const locale_t ctype = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  // uselocale changes the calling thread only and answers the locale it replaces, which is kept
  // for the way back. If newlocale failed, nothing is switched and the look goes on in the current
  // locale.
  const locale_t before = ctype != static_cast<locale_t>(nullptr) ? uselocale(ctype) : nullptr;
  std::string shown;
  const std::string_view name(path);
  std::mbstate_t state{};
  for (std::size_t at = 0; at < name.size();) {
    wchar_t character = 0;
    const std::size_t size = std::mbrtowc(&character, name.data() + at, name.size() - at, &state);
    // mbrtowc answers -1 for bytes that form no character and -2 for a character cut short by the
    // end of the name; both are huge values as a size_t, so they must be ruled out before `size`
    // is used as a length.
    const bool valid =
        size != static_cast<std::size_t>(-1) && size != static_cast<std::size_t>(-2) && size > 0;
    if (valid && character != L'\\' && std::iswprint(static_cast<wint_t>(character)) != 0) {
      shown.append(name.substr(at, size));
      at += size;
      continue;
    }
    // After a failed conversion the state is no longer usable, so it starts afresh. Only one byte
    // is then given up, and decoding resumes at the next: a lone E9 in UTF-8 becomes \xe9 and the
    // text after it stays readable.
    if (!valid) state = {};
    const std::size_t bytes = valid ? size : 1;
    // A valid character that cannot be printed is escaped byte by byte: U+0085, which is C2 85 in
    // UTF-8, becomes \xc2\x85.
    for (std::size_t k = 0; k < bytes; ++k) {
      const auto byte = static_cast<unsigned char>(name[at + k]);
      if (byte == '\\') {
        shown.append("\\\\");
        continue;
      }
      shown.append("\\x").push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 0xF]);
    }
    at += bytes;
  }
  // The thread must leave this locale before it is freed, since freeing a locale still in use is
  // undefined.
  if (ctype != static_cast<locale_t>(nullptr)) {
    uselocale(before);
    freelocale(ctype);
  }
  return shown;
}

std::string& appendPosition(std::string& text, const FilePosition& position) {
  return text.append(std::to_string(position.line))
      .append(":")
      .append(std::to_string(position.column));
}

// "FILE:LINE:COLUMN: "
std::string pointerStart(const char* path, const FilePosition& position) {
  std::string text = shownPath(path);
  appendPosition(text.append(":"), position).append(": ");
  return text;
}

// "1:3", "1:3 et 6:3", "1:3, 2:2 et 6:3": positions [from, count) of `fault`.
std::string& appendPositions(std::string& text, const BoardFault& fault, std::size_t from) {
  // With `from` 1 and three positions, positions[1] gets no separator and positions[2], the last,
  // gets " et ".
  for (std::size_t at = from; at < fault.positionCount; ++at) {
    if (at > from) text.append(at + 1 == fault.positionCount ? " et " : ", ");
    appendPosition(text, fault.positions[at]);
  }
  return text;
}

// Any limit other than 1 or 2 reads as four, so a letter with a new limit needs its own case.
std::string_view timesWords(std::uint8_t limit) {
  switch (limit) {
    case 1:
      return "qu'une fois";
    case 2:
      return "que deux fois";
    default:
      return "que quatre fois";
  }
}

// positions[0] heads the line, so the list after "aussi en" starts at index 1 to leave it out.
std::string tooManyPointer(const char* path, const BoardFault& fault) {
  const auto letter = static_cast<std::size_t>(fault.letter - 'A');
  std::string text = pointerStart(path, fault.positions[0]);
  text.push_back(fault.letter);
  text.append(" ne peut figurer ").append(timesWords(letterLimit(letter))).append(", ");
  appendPositions(text.append(1, fault.letter).append(" aussi en "), fault, 1);
  // The advice on commentary takes the place of the advice on the letter's group; the two are not
  // given together.
  if (fault.inOtherText) {
    text.append(
        " (les capitales A a L comptent partout, commentaires compris: ecrivez ceux-ci en "
        "minuscules)");
  } else {
    // What each letter is for: the likely slip is a letter written for all
    // the pieces of one kind.
    switch (letterGroup(letter)) {
      case LetterGroup::FreeCell:
        text.append(" (les deux cases libres s'ecrivent A et B, une fois chacune)");
        break;
      case LetterGroup::Small:
        text.append(" (les quatre petits carres s'ecrivent C, D, E et F, une fois chacun)");
        break;
      case LetterGroup::Half:
        text.append(" (les cinq rectangles s'ecrivent G, H, I, J et K, deux fois chacun)");
        break;
      case LetterGroup::Big:
        break;
    }
  }
  return text;
}

std::string incompletePointer(const char* path, const BoardFault& fault) {
  std::string text = pointerStart(path, fault.positions[0]);
  // With all the cells missing, a list would name every letter, so a short phrase stands for it.
  if (fault.missing == kBoardCells) {
    text.append("aucune des capitales A a L");
  } else {
    // "A, B, 2 G et 4 L"
    std::string missing;
    // A first pass finds the last letter that is short, because the second must know where " et "
    // goes. For "A, B, 2 G et 4 L", `kinds` ends at 4 and `last` at 11, the index of L.
    std::size_t kinds = 0, freeCells = 0, last = 0;
    for (std::size_t letter = 0; letter < kLetterKinds; ++letter) {
      if (fault.counts[letter] < letterLimit(letter)) {
        ++kinds;
        last = letter;
        if (letterGroup(letter) == LetterGroup::FreeCell) ++freeCells;
      }
    }
    for (std::size_t letter = 0, listed = 0; letter < kLetterKinds; ++letter) {
      const int short_ = letterLimit(letter) - fault.counts[letter];
      if (short_ <= 0) continue;
      // The first entry has no separator even when it is also the last, so a single missing letter
      // reads "il manque B".
      if (listed++ > 0) missing.append(letter == last ? " et " : ", ");
      if (short_ > 1) missing.append(std::to_string(short_)).append(" ");
      missing.push_back(static_cast<char>('A' + letter));
    }
    text.append("il manque ").append(missing);
    // Both counts must be 2: with A, B and C missing, `kinds` is 3 and the remark, which would
    // cover only part of the list, is left out.
    if (kinds == kFreeCellLetters && freeCells == kFreeCellLetters)
      text.append(" (les deux cases libres)");
  }
  // An accented capital is mentioned only while its plain letter is short, since otherwise it
  // explains no gap. The test for 0 must come first: 0 stands for no such letter and would give an
  // index outside `counts`.
  if (fault.accentedLetter != 0 &&
      fault.counts[static_cast<std::size_t>(fault.accentedLetter - 'A')] <
          letterLimit(static_cast<std::size_t>(fault.accentedLetter - 'A'))) {
    appendPosition(text.append("; en "), fault.accentedAt)
        .append(", une capitale accentuee ne compte pas: ecrivez ")
        .push_back(fault.accentedLetter);
    text.append(" sans accent");
  }
  // These hints are independent of each other and of the accent hint, so one line may carry
  // several.
  if (fault.lowerCaseLetters) text.append("; les lettres du plateau s'ecrivent en capitales");
  if (fault.placeholders) text.append("; les cases libres s'ecrivent A et B");
  return text;
}

// The first cell appears twice, at the head and in the list: "FILE:3:1: les deux G, en 3:1 et 5:2,
// ...".
std::string splitPairPointer(const char* path, const BoardFault& fault) {
  std::string text = pointerStart(path, fault.positions[0]);
  text.append("les deux ").push_back(fault.letter);
  appendPositions(text.append(", en "), fault, 0);
  return text.append(", doivent etre cote a cote ou l'un sous l'autre");
}

std::string notASquarePointer(const char* path, const BoardFault& fault) {
  std::string text = pointerStart(path, fault.positions[0]);
  appendPositions(text.append("les quatre L, en "), fault, 0);
  return text.append(", doivent former un carre de 2x2");
}

// Why a file could not be opened or read, in the program's words.
std::string fileError(int error) {
  switch (error) {
    case ENOENT:
      return "fichier introuvable";
    case EACCES:
    case EPERM:
      return "permission refusee";
    case EMFILE:
    case ENFILE:
      return "trop de fichiers ouverts";
    case ENOTDIR:
      return "un element du chemin n'est pas un dossier";
    case EISDIR:
      return "c'est un dossier, pas un fichier";
    case ENAMETOOLONG:
      return "nom trop long";
    case ELOOP:
      return "trop de liens symboliques";
    case ENXIO:
    case ENODEV:
      return "peripherique absent";
    case EIO:
      return "erreur d'entree-sortie";
    default:
      return "erreur systeme " + std::to_string(error);
  }
}

}  // namespace

// NotASquare leaves the switch for the final return, which gives every path an answer. A kind
// added without its own case would get the 2x2 sentence too.
std::string faultLine(const BoardFault& fault) {
  switch (fault.kind) {
    case BoardFaultKind::Incomplete:
      return "fichier incomplet! Il manque " + std::to_string(fault.missing) + " lettres";
    case BoardFaultKind::TooMany:
      return std::string("trop de ") + fault.letter;
    case BoardFaultKind::SplitPair:
      return std::string("Rectangle ") + fault.letter + " separe en deux!";
    case BoardFaultKind::NotASquare:
      break;
  }
  return "L'ondivar est cense etre un carre de 2x2!";
}

// A process that exits with -1 shows its parent 255, as only the low eight bits are kept.
int faultStatus(const BoardFault& fault) {
  const bool ofShape =
      fault.kind == BoardFaultKind::SplitPair || fault.kind == BoardFaultKind::NotASquare;
  return ofShape ? -1 : 1;
}

std::string faultPointer(const char* path, const BoardFault& fault) {
  switch (fault.kind) {
    case BoardFaultKind::Incomplete:
      return incompletePointer(path, fault);
    case BoardFaultKind::TooMany:
      return tooManyPointer(path, fault);
    case BoardFaultKind::SplitPair:
      return splitPairPointer(path, fault);
    case BoardFaultKind::NotASquare:
      break;
  }
  return notASquarePointer(path, fault);
}

std::string cannotOpenLine() { return "impossible d'ouvrir le fichier"; }

// For ENOENT this gives "plateau.txt: fichier introuvable"; an errno that fileError does not list
// is shown by its number.
std::string cannotOpenPointer(const char* path, int error) {
  return shownPath(path) + ": " + fileError(error);
}

std::string readFailedPointer(const char* path, int error) {
  return shownPath(path) + ": lecture impossible, " + fileError(error);
}

}  // namespace ondivar
