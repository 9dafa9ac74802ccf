// The face contract, run against the Win32 face under Wine.
#include "tests/face/contract/face_contract_fixture.h"
#include "tests/face/win32/win32_face_driver.h"

INSTANTIATE_TEST_SUITE_P(Face, FaceContractTest, ::testing::Values(TFaceUnderTest{"Win32", &MakeWin32FaceDriver}),
                         FaceName);
