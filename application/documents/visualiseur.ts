// The viewer's paging and zoom, apart from the component that draws them.
import { GEOMETRIE, type Orientation } from './geometrie';

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;

export type ModeAjustement = 'width' | 'page' | 'manual';

const borner = (z: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));
const arrondir = (z: number, decimales: number) => Math.round(z * 10 ** decimales) / 10 ** decimales;

export function zoomMoins(zoom: number): number {
  return borner(arrondir(zoom - PAS_ZOOM, 3));
}

export function zoomPlus(zoom: number): number {
  return borner(arrondir(zoom + PAS_ZOOM, 3));
}

/** Rows of each page: chunks of 16 (portrait) or 10 (landscape), at least one page. */
export function decouperPages(nbLignes: number, orientation: Orientation): Array<[number, number]> {
  const parPage = GEOMETRIE[orientation].lignesParPageVisualiseur;
  if (nbLignes <= parPage) return [[0, nbLignes]];
  const pages: Array<[number, number]> = [];
  for (let debut = 0; debut < nbLignes; debut += parPage) pages.push([debut, Math.min(nbLignes, debut + parPage)]);
  return pages;
}

/** The zoom a fit mode gives for the stage and sheet sizes; the current zoom in manual mode. */
export function zoomAjuste(
  mode: ModeAjustement,
  zoom: number,
  scene: { largeur: number; hauteur: number },
  feuille: { largeur: number; hauteur: number },
): number {
  if (mode === 'manual') return zoom;
  const l = Math.max(240, scene.largeur - 20);
  const h = Math.max(240, scene.hauteur - 20);
  const cible = borner(
    arrondir(
      mode === 'width' ? Math.min(1, l / feuille.largeur) : Math.min(1, l / feuille.largeur, h / feuille.hauteur),
      4,
    ),
  );
  return Math.abs(cible - zoom) > 0.004 ? cible : zoom;
}
