#pragma once
#include <gtest/gtest.h>

#include "kresba.h"
#include "pismo_obrazu.h"
#include "zaznam_ciar.h"

// A picture with its own fresh random sequence, recording its plant lines.
class KresbaTest : public testing::Test {
protected:
    NahodnyZdroj zdroj;
    Kresba kresba{pismo_obrazu(), zdroj, platforma::clBlack};
    ZaznamCiar zaznam{kresba};

    void nastav(std::int32_t H, std::int32_t L, std::int32_t D, std::int32_t S) {
        kresba.vyska = H;
        kresba.linearita = L;
        kresba.dlzka = D;
        kresba.sub = S;
    }
    std::vector<Ciara> kresli() {
        zaznam.ciary.clear();
        kresba.kresli();
        return zaznam.ciary;
    }
};
