// A stand-in for libcurl.so.4 with none of libcurl's functions: what the fetch meets when libcurl cannot be used.
int NotLibcurl() {
    return 0;
}
