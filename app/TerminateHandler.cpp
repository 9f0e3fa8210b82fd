// The program's std::terminate handler. libstdc++'s own prints the type of the exception that got away to stderr,
// and with it comes its C++ name demangler, a tenth of the program's code; a window program has no stderr to print
// to. Defined here, linked into the program alone (the tests keep the talkative one), it ends the program as that
// one does after printing.

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler();

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
