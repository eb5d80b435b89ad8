// A4 page geometry and the names of the two orientations, as every document renderer uses them.

export type Orientation = 'portrait' | 'landscape';
export type TypeDocument = 'fiche' | 'liste' | 'vierge' | 'contrat';

export interface GeometriePage {
  /** A4 in points (1 pt = 1/72 inch). */
  largeurPagePt: number;
  hauteurPagePt: number;
  largeurUtilePt: number;
  margePt: number;
  margeBasPt: number;
  margeCssMm: number;
  maxColonnes: number;
  maxChampsVierge: number;
  taillePolicePt: number;
  /** The viewer's sheet in CSS pixels. */
  largeurFeuillePx: number;
  hauteurFeuillePx: number;
  lignesParPageVisualiseur: number;
  lignesVierge: number;
}

export const GEOMETRIE: Readonly<Record<Orientation, GeometriePage>> = {
  portrait: {
    largeurPagePt: 595.28,
    hauteurPagePt: 841.89,
    largeurUtilePt: 539,
    margePt: 28,
    margeBasPt: 42,
    margeCssMm: 12,
    maxColonnes: 6,
    maxChampsVierge: 5,
    taillePolicePt: 9,
    largeurFeuillePx: 794,
    hauteurFeuillePx: 1123,
    lignesParPageVisualiseur: 16,
    lignesVierge: 12,
  },
  landscape: {
    largeurPagePt: 841.89,
    hauteurPagePt: 595.28,
    largeurUtilePt: 786,
    margePt: 28,
    margeBasPt: 42,
    margeCssMm: 10,
    maxColonnes: 9,
    maxChampsVierge: 8,
    taillePolicePt: 8.5,
    largeurFeuillePx: 1123,
    hauteurFeuillePx: 794,
    lignesParPageVisualiseur: 10,
    lignesVierge: 10,
  },
};

export const LIBELLE_ORIENTATION: Readonly<Record<Orientation, string>> = {
  portrait: 'Portrait (A4 vertical)',
  landscape: 'Paysage (A4 horizontal)',
};

/** The one-word name on buttons and status texts. */
export const MOT_ORIENTATION: Readonly<Record<Orientation, string>> = {
  portrait: 'Portrait',
  landscape: 'Paysage',
};

/** The short form printed in page footers and headers. */
export const FORMAT_COURT: Readonly<Record<Orientation, string>> = {
  portrait: 'A4 Portrait',
  landscape: 'A4 Paysage',
};

export const DIMENSIONS_MM: Readonly<Record<Orientation, string>> = {
  portrait: '210 × 297 mm',
  landscape: '297 × 210 mm',
};

export const BLEU = '#1D3F91';
export const OR = '#E8A808';

export function estOrientation(valeur: unknown): valeur is Orientation {
  return valeur === 'portrait' || valeur === 'landscape';
}

/** Anything but "landscape" draws in portrait. */
export function orientationOuPortrait(valeur: unknown): Orientation {
  return valeur === 'landscape' ? 'landscape' : 'portrait';
}
