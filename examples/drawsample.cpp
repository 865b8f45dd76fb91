// Draws the sample's two images anew: drawsample DIRECTORY
#include "examples/wheel.h"

#include <opencv2/imgcodecs.hpp>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: drawsample DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];
    const Wheel wheel;
    // The file extension selects the format. The directory must exist, because imwrite does not
    // create it. If the first image fails, the second is not tried; if the second fails, the first
    // stays on disk.
    if (!cv::imwrite(directory + "/wheel.png", wheel.draw(), {cv::IMWRITE_PNG_COMPRESSION, 9}) ||
        !cv::imwrite(directory + "/background.bmp", wheel.drawBackground())) {
        std::cerr << "drawsample: cannot write into " << directory << '\n';
        return 1;
    }
    return 0;
}
