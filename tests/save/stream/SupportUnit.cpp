// The record fill and comparison helpers of the key-value tests, built into this program too.
#include "save/SaveTestSupport.cpp"
