/*
 * Picks the advice for a refused write from the failure's reason, with retry wording that depends
 * on whether the file is the profile file or one the user chose.
 */
#include "ipconfig/FileMessages.h"

#include "text/Messages.h"

namespace tarnelo {

std::string WriteFailureText(const WriteFailure& failure, WrittenFile file) {
    const bool chosen = file == WrittenFile::ChosenFile;
    const std::string_view retry = chosen ? "다른 폴더나 이름을 골라 다시 시도하십시오." : kTryAgain;
    switch (failure.reason) {
    case WriteFailure::Reason::InUse:
        return "다른 프로그램이 이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하십시오.";
    case WriteFailure::Reason::Denied:
        return chosen ? "이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, 다른 "
                        "폴더를 골라 다시 시도하십시오."
                      : "이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, IP "
                        "Tarnelo가 Program Files처럼 보호된 폴더에 있으면 다른 폴더로 옮긴 뒤 다시 시도하십시오.";
    case WriteFailure::Reason::System:
        return SystemErrorMessage("", failure.systemText, failure.code, retry);
    // An unknown reason falls through to the end of the switch and gives only the retry sentence.
    case WriteFailure::Reason::Unknown:
        break;
    }
    return std::string(retry);
}

} // namespace tarnelo
