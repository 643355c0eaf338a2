#include "app/entry.h"

#include <string_view>

#include "app/build_info.h"
#include "app/console.h"
#include "board/board_reader.h"
#include "solver/solver.h"

namespace ondivar {

namespace {

// Runs the whole job for one board file: read, solve, replay, close.
void solveBoardFile(const char* path) {
  Board start;
  readBoardFile(path, start);
  Solver solver;
  solver.admit(solver.newRecord(start, start, 0));
  solver.solve();
  writeLine("Quelle fin!");
}

}  // namespace

std::string helpText() {
  return std::string(
             "Lancez le programme avec -v en parametre pour avoir le copyright.\n"
             "\n"
             "Ce programme est une adaptation de l'Ondivar et resout la position\n"
             "passee en parametre.\n"
             "\n"
             "Pour avoir tous les details, ") +
         kReadmeAddress +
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
  if (argc < 2) {
    writeLine("Aucun parametres fournis! donnez -h en parametre au programme pour avoir de l'aide");
    return 0;
  }
  const std::string_view option = argv[1];
  if (option == "-h") {
    writeLine(helpText());
  } else if (option == "-v") {
    writeLine(copyrightNotice());
  } else if (option == "-f") {
    if (argc < 3) {
      writeLine("Vous devez aussi passer un fichier en parametre quand vous utilisez -f");
    } else {
      solveBoardFile(argv[2]);
    }
  } else {
    writeLine("Vous devez passer -v, -h, ou -f en parametre (-h pour avoir de l'aide)");
  }
  return 0;
}

}  // namespace ondivar
