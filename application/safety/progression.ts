// The percent a backup's progress bar shows.

/** Whole percent of rows done, rounded down so that 100 means every row; nothing to do is done. */
export function pourcentProgression(faites: number, total: number): number {
  if (total <= 0) return 100;
  return Math.min(100, Math.max(0, Math.floor((100 * faites) / total)));
}
