// The face contract's fixture.
#include "tests/face/contract/face_contract_fixture.h"

#include "flow/globals.h"

void PrintTo(const TFaceUnderTest& face, std::ostream* out) {
    *out << face.Name;
}

std::string FaceName(const ::testing::TestParamInfo<TFaceUnderTest>& face) {
    return face.param.Name;
}

FaceContractTest::FaceContractTest() {
    // The program's state once a password was accepted: every refresh asks with it.
    MT4PASS = u"demo";
    Restart();
}

FaceContractTest::~FaceContractTest() {
    driver_.reset();
    MT4PASS.clear();
    MainForm = nullptr;
    mr = 0;
}

void FaceContractTest::Restart() {
    driver_.reset();
    driver_ = GetParam().Make(query_.Query());
}
