#include "app/failure_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace ondivar {

namespace {

// Why a write failed, in the program's language.
std::string_view describeWriteError(int error) {
  switch (error) {
    case ENOSPC:
      return "plus de place sur le peripherique";
    case EDQUOT:
      return "quota d'espace disque depasse";
    case EBADF:
      return "la sortie standard est fermee";
    case EPIPE:
      return "le tube n'a plus de lecteur";
    case EIO:
      return "erreur d'entree-sortie";
    case EFBIG:
      return "fichier trop gros";
    case EACCES:
    case EPERM:
      return "ecriture refusee";
    case EINVAL:
      return "la sortie standard refuse l'ecriture";
    case ENXIO:
      return "peripherique absent";
    case ECONNRESET:
      return "connexion coupee";
    default:
      // An empty view means that there are no words for this errno; the caller then prints its
      // number, as in "erreur systeme 11".
      return {};
  }
}

}  // namespace

void reportOutputFailure(const OutputFailure& failure) {
  ErrorLine line;
  line << "ondivar: ecriture impossible sur la sortie standard (";
  // A descriptor open for reading only refuses a write as a closed one
  // does; it is open all the same.
  const bool open = fcntl(STDOUT_FILENO, F_GETFL) != -1;
  if (failure.error == EBADF && open) {
    line << describeWriteError(EINVAL);
  } else if (const std::string_view reason = describeWriteError(failure.error); !reason.empty()) {
    line << reason;
  } else {
    line << "erreur systeme " << failure.error;
  }
  line << ")";
  line.write();
}

void reportMemoryExhausted() {
  ErrorLine line;
  line << "ondivar: memoire insuffisante";
  line.write();
}

}  // namespace ondivar
