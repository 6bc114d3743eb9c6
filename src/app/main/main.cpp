#include "app/application.h"

int main(int argc, char** argv) { return mzrw::app::runApplication(argc, argv); }
