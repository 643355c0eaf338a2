/*
 * Picks the action from the first argument, runs it, and turns its result into an exit status.
 * runEntry sets up the output and the handling of failures, then calls runCommand, which prints a
 * text or hands the file to solveBoardFile. The same Output is passed down through all of these,
 * and an OutputFailure from any of them comes back up to runEntry. The setup must come before the
 * first write, and the final flush before the status is answered.
 */
#include "app/entry.h"

#include <unistd.h>

#include <csignal>
#include <optional>
#include <string_view>

#include "app/board_file.h"
#include "app/build_info.h"
#include "app/failure_report.h"
#include "app/memory_exhaustion.h"
#include "app/readme_address.h"
#include "app/search_report.h"
#include "console/keys.h"
#include "console/output.h"
#include "solver/search.h"

namespace ondivar {

namespace {

// Runs the whole job for one board file: read, solve, report and replay,
// then the closing line. Answers the exit status.
int solveBoardFile(const char* path, Output& out) {
  Board start;
  BoardLetters letters;
  // `start` and `letters` may be used only when no status comes back; otherwise the fault's line
  // has already been written and its status ends the run.
  if (const std::optional<int> faultStatus = readBoardFile(path, start, letters, out))
    return *faultStatus;
  // The board must be read first: its file may be standard input itself, and the keys then start
  // right after the board.
  KeyInput keys(STDIN_FILENO);
  const SearchOutcome outcome =
      solve(start, [&out](std::uint32_t moves) { announceSolution(out, moves); });
  reportSearch(outcome, letters, out, keys);
  // The closing line and status 0 follow whatever the outcome says, so the status does not tell
  // whether a solution was found.
  out.writeLine("Quelle fin!");
  return 0;
}

// The action that the command line selects; answers the exit status.
int runCommand(int argc, const char* const* argv, Output& out) {
  if (argc < 2) {
    out.writeLine(
        "Aucun parametres fournis! donnez -h en parametre au programme pour avoir de l'aide");
    return 0;
  }
  // Only this argument selects the action, and it must match exactly; arguments beyond those an
  // option uses are ignored.
  const std::string_view option = argv[1];
  if (option == "-h") {
    out.writeLine(helpText());
  } else if (option == "-v") {
    out.writeLine(copyrightNotice());
  } else if (option == "-f") {
    if (argc < 3) {
      out.writeLine("Vous devez aussi passer un fichier en parametre quand vous utilisez -f");
    } else {
      // This is the only branch that can answer a status other than 0; usage mistakes end with 0.
      return solveBoardFile(argv[2], out);
    }
  } else {
    out.writeLine("Vous devez passer -v, -h, ou -f en parametre (-h pour avoir de l'aide)");
  }
  return 0;
}

}  // namespace

std::string helpText() {
  // The first literal is made a std::string so that + joins text; two plain literals or pointers
  // cannot be added.
  return std::string(
             "Lancez le programme avec -v en parametre pour avoir le copyright.\n"
             "\n"
             "Ce programme est une adaptation de l'Ondivar et resout la position\n"
             "passee en parametre.\n"
             "\n"
             "Pour avoir tous les details, ") +
         readmeAddress() +
         ".\n"
         "\n"
         "Passez un fichier en parametre avec -f devant le nom du fichier (ex:\n"
         "\"Ondivar\" -f plateau.txt) \n"
         "\n"
         "Le plateau est 4x5\n"
         "\n"
         "Les lettres designent:\n"
         "-> A,B: Une case libre\n"
         "-> C,D,E,F: Un care\n"
         "-> G,H,I,J,K: Une moitie de rectangle\n"
         "-> L: Un quart de l'ondivar\n"
         "\n"
         "Exemple de fichier Valide:\n"
         "\n"
         "  GLLH\n"
         "  GLLH\n"
         "  IJJK\n"
         "  ICDK\n"
         "  EABF\n"
         "\n"
         "Ce fichier represente la position:\n"
         "\n"
         "    ===============\n"
         "    ||** ***** **||\n"
         "    ||** ***** **||\n"
         "    ||** ***** **||\n"
         "    ||** ***** **||\n"
         "    ||** ***** **||\n"
         "    ||           ||\n"
         "    ||** ***** **||\n"
         "    ||** ***** **||\n"
         "    ||**       **||\n"
         "    ||** ** ** **||\n"
         "    ||** ** ** **||\n"
         "    ||           ||\n"
         "    ||**       **||\n"
         "    ||**       **||\n"
         "    ===============\n"
         "\n"
         "Le but du jeu est d'amener le gros carre en bas au milieu en\n"
         "deplacant les pieces a l'aide des deux cases libres.\n";
}

std::string copyrightNotice() {
  return std::string("Ondivar ") + kProgramVersion +
         " - Copyright (c) 2026 les auteurs d'Ondivar - distribue sous licence MIT";
}

int runEntry(int argc, const char* const* argv) {
  // Every write is checked: a file size limit is one more refused write,
  // with its line and status, not a signal that ends the run unannounced.
  signal(SIGXFSZ, SIG_IGN);
  // Being static, it outlives this call, so a reference held by the memory exhaustion handling
  // stays valid after runEntry returns.
  static Output out(STDOUT_FILENO);
  endRunOnExhaustedMemory(out);
  try {
    const int status = runCommand(argc, argv, out);
    // The flush stays inside the try block, so that a refusal of the last bytes gives
    // kFailureStatus instead of the status of the job.
    out.flush();
    return status;
  } catch (const OutputFailure& failure) {
    reportOutputFailure(failure);
  }
  return kFailureStatus;
}

}  // namespace ondivar
