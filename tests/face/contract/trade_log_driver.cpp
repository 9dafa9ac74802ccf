// The trade-log part of a face's driver.
#include "tests/face/contract/trade_log_driver.h"

#include "tests/face/contract/face_driver.h"

TTradeLogDriver& TradeLogDriverOf(TFaceDriver& driver) {
    return dynamic_cast<TTradeLogDriver&>(driver);
}
