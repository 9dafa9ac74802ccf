// The complete service address, decoded from its stored form.
#include "service/service_address.h"

#include "service/stored_address.h"
#include "service/text_codecs.h"

std::u16string ServiceAddress() {
    const TEncodedAddress stored = StoredEncodedAddress();
    return Decode64(stored.Prefix) + Decode64(stored.Piece1) + Decode64(stored.Piece2) + Decode64(stored.Piece3);
}
