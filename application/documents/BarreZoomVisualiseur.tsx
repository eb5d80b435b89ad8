// The viewer's second bar: orientation, zoom, fitting, full screen and pages.
import { MOT_ORIENTATION, type Orientation } from './geometrie';
import type { MiseEnPageVisualiseur } from './useMiseEnPageVisualiseur';

export function BarreZoomVisualiseur({
  m,
  surOrientation,
}: {
  m: MiseEnPageVisualiseur;
  surOrientation(orientation: Orientation): void;
}) {
  return (
    <div className="korvex-barre-doc korvex-no-print" data-testid="barre-doc-zoom">
      <span role="radiogroup" aria-label="Orientation A4" className="korvex-selecteur-orientation">
        {(['portrait', 'landscape'] as const).map((o) => (
          <button
            key={o}
            type="button"
            role="radio"
            aria-checked={m.orientation === o}
            className={m.orientation === o ? 'korvex-choix-actif' : undefined}
            data-testid={`orientation-apercu-${o}`}
            onClick={() => surOrientation(o)}
          >
            {MOT_ORIENTATION[o]}
          </button>
        ))}
      </span>
      <button type="button" data-testid="doc-zoom-moins" aria-label="Zoom arrière" onClick={() => m.zoomer('moins')}>
        −
      </button>
      <span data-testid="doc-zoom-pct">{`${Math.round(m.zoom * 100)} %`}</span>
      <button type="button" data-testid="doc-zoom-plus" aria-label="Zoom avant" onClick={() => m.zoomer('plus')}>
        +
      </button>
      <button type="button" data-testid="doc-zoom-fit" title="Ajuster à la largeur" onClick={() => m.ajusterA('width')}>
        Largeur
      </button>
      <button
        type="button"
        data-testid="doc-zoom-page"
        title="Ajuster à la page entière"
        onClick={() => m.ajusterA('page')}
      >
        Page
      </button>
      <button type="button" data-testid="doc-plein-ecran" onClick={m.basculerPleinEcran}>
        {m.pleinEcran ? 'Réduire' : 'Plein écran'}
      </button>
      <button type="button" data-testid="doc-page-prec" disabled={m.page === 0} onClick={() => m.allerPage(m.page - 1)}>
        Préc.
      </button>
      <span data-testid="doc-page-ind">{`Page ${m.page + 1} / ${m.pages.length}`}</span>
      <button
        type="button"
        data-testid="doc-page-suiv"
        disabled={m.page >= m.pages.length - 1}
        onClick={() => m.allerPage(m.page + 1)}
      >
        Suiv.
      </button>
    </div>
  );
}
