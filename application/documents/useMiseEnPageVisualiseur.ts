// The viewer's paging and zoom: which page shows, at what scale, fitted to the width or the
// page, fitted again whenever the scene's size or the sheet's content changes.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { GEOMETRIE, orientationOuPortrait } from './geometrie';
import type { DocumentRequest } from './requete';
import { decouperPages, zoomAjuste, zoomMoins, zoomPlus, type ModeAjustement } from './visualiseur';

export function useMiseEnPageVisualiseur(requete: DocumentRequest) {
  const orientation = orientationOuPortrait(requete.orientation);
  const geometrie = GEOMETRIE[orientation];
  const pages = decouperPages(requete.lignes.length, orientation);
  const [zoom, setZoom] = useState(1);
  const [mode, setMode] = useState<ModeAjustement>('width');
  const [pleinEcran, setPleinEcran] = useState(false);
  const [indexPage, setIndexPage] = useState(0);
  const [hauteurContenu, setHauteurContenu] = useState(geometrie.hauteurFeuillePx);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const page = Math.min(indexPage, pages.length - 1);

  // A new orientation or title starts again from page 1 at fit width.
  useEffect(() => {
    setIndexPage(0);
    setMode('width');
  }, [orientation, requete.titre]);

  const ajuster = useCallback(() => {
    const hauteur = Math.max(geometrie.hauteurFeuillePx, feuille.current?.scrollHeight ?? 0);
    setHauteurContenu(hauteur);
    const boite = scene.current?.getBoundingClientRect();
    if (!boite) return;
    setZoom((z) =>
      zoomAjuste(
        mode,
        z,
        { largeur: boite.width, hauteur: boite.height },
        { largeur: geometrie.largeurFeuillePx, hauteur },
      ),
    );
  }, [mode, geometrie]);

  useLayoutEffect(ajuster, [ajuster, page, pleinEcran, requete, zoom]);
  useEffect(() => {
    const observateur = typeof ResizeObserver === 'function' ? new ResizeObserver(() => ajuster()) : undefined;
    if (scene.current) observateur?.observe(scene.current);
    window.addEventListener('resize', ajuster);
    return () => {
      observateur?.disconnect();
      window.removeEventListener('resize', ajuster);
    };
  }, [ajuster]);

  return {
    orientation,
    geometrie,
    pages,
    page,
    allerPage: setIndexPage,
    zoom,
    mode,
    /** A zoom step by hand leaves the fitting. */
    zoomer: (sens: 'plus' | 'moins') => {
      setMode('manual');
      setZoom(sens === 'plus' ? zoomPlus : zoomMoins);
    },
    ajusterA: setMode,
    pleinEcran,
    basculerPleinEcran: () => setPleinEcran((v) => !v),
    hauteurContenu,
    scene,
    feuille,
  };
}

export type MiseEnPageVisualiseur = ReturnType<typeof useMiseEnPageVisualiseur>;
