// The face contract, run against the Qt face.
#include "tests/face/contract/face_contract_fixture.h"
#include "tests/face/qt/qt_face_driver.h"

INSTANTIATE_TEST_SUITE_P(Face, FaceContractTest, ::testing::Values(TFaceUnderTest{"Qt", &MakeQtFaceDriver}), FaceName);
