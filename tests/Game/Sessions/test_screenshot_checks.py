#!/usr/bin/env python3
"""Cases of the sessions' screenshot checks: the PNG reader and writer, the comparison with its
tolerance, the near-white share, the .shots lines and the writing of references."""
import os
import tempfile
import unittest

import png_pixels
import run_session


def picture(width, height, rgb_of):
    return bytes(v for y in range(height) for x in range(width) for v in rgb_of(x, y))


class PngPixelsTest(unittest.TestCase):
    def test_a_written_picture_reads_back_the_same(self):
        rgb = picture(7, 5, lambda x, y: (x * 30, y * 50, (x * y) % 256))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p.png")
            png_pixels.write_png(path, 7, 5, rgb)
            self.assertEqual(png_pixels.read_png(path), (7, 5, rgb))

    def test_only_channels_beyond_the_tolerance_differ(self):
        base = picture(4, 1, lambda x, y: (100, 100, 100))
        changed = bytearray(base)
        changed[0] += 4      # pixel 0: within a tolerance of 4
        changed[3 * 2 + 2] += 5  # pixel 2, blue: beyond it
        self.assertEqual(png_pixels.differing_pixels(base, bytes(changed), 4), [2])

    def test_the_difference_picture_marks_the_differing_pixels(self):
        actual = picture(2, 1, lambda x, y: (90, 90, 90))
        out = png_pixels.difference_picture(2, 1, actual, [1])
        self.assertEqual(out, bytes([30, 30, 30, 255, 0, 255]))

    def test_near_white_needs_all_three_channels_above_225(self):
        colours = [(226, 226, 226), (255, 255, 225), (250, 250, 250), (0, 0, 0)]
        rgb = picture(4, 1, lambda x, y: colours[x])
        self.assertAlmostEqual(png_pixels.near_white_share(rgb), 0.5)


class ShotsTest(unittest.TestCase):
    def test_shots_lines_give_frames_and_limits(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "s.shots")
            with open(path, "w") as f:
                f.write("600\n# the arena in theme 1\n1600 near-white-below 3%\n")
            self.assertEqual(run_session.read_shots(path), [(600, None), (1600, 3.0)])
            with open(path, "w") as f:
                f.write("600 whiter 3\n")
            with self.assertRaises(ValueError):
                run_session.read_shots(path)

    def test_a_session_keeps_no_screenshot_argument_of_a_checked_frame(self):
        arguments = ["--frames", "900", "--screenshot", "600:a.png", "--screenshot", "700:b.png"]
        self.assertEqual(run_session.without_screenshots_at(arguments, {600}),
                         ["--frames", "900", "--screenshot", "700:b.png"])

    def test_updating_writes_the_listed_frames_and_drops_only_this_sessions_stale_ones(self):
        with tempfile.TemporaryDirectory() as folder:
            documents = os.path.join(folder, "Documents")
            references = os.path.join(folder, "references")
            os.makedirs(documents)
            os.makedirs(references)
            rgb = picture(3, 2, lambda x, y: (x, y, 9))
            png_pixels.write_png(os.path.join(documents, "menu-60.png"), 3, 2, rgb)
            for stale in ("menu-90.png", "menu-mode12-60.png"):
                png_pixels.write_png(os.path.join(references, stale), 3, 2, rgb)
            self.assertEqual(run_session.write_references("menu", folder, [(60, None)], documents), [])
            self.assertEqual(sorted(os.listdir(references)), ["menu-60.png", "menu-mode12-60.png"])

    def test_a_changed_pixel_beyond_the_allowance_fails_with_a_difference_picture(self):
        with tempfile.TemporaryDirectory() as folder:
            rgb = picture(10, 10, lambda x, y: (40, 80, 120))
            changed = picture(10, 10, lambda x, y: (40, 80, 200) if x < 6 and y < 6 else (40, 80, 120))
            reference = os.path.join(folder, "ref.png")
            taken = os.path.join(folder, "taken.png")
            png_pixels.write_png(reference, 10, 10, rgb)
            png_pixels.write_png(taken, 10, 10, changed)
            failures = run_session.shot_failures("s", 5, None, taken, reference, folder)
            self.assertEqual(len(failures), 1)
            self.assertIn("in 36 pixels", failures[0])
            self.assertTrue(os.path.exists(os.path.join(folder, "s-5-difference.png")))
            png_pixels.write_png(taken, 10, 10, rgb)
            self.assertEqual(run_session.shot_failures("s", 5, None, taken, reference, folder), [])


if __name__ == "__main__":
    unittest.main()
