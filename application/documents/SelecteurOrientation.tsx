// The A4 orientation choice of a document kind (module list, record sheet, settings).
import { MOT_ORIENTATION, type Orientation, type TypeDocument } from './geometrie';
import { orientationRecommandee } from './orientation';

export interface ProprietesSelecteurOrientation {
  valeur: Orientation;
  type: TypeDocument;
  surChoix(orientation: Orientation): void;
  /** Test id prefix; "orientation" by default. */
  prefixe?: string;
  compact?: boolean;
}

export function SelecteurOrientation({
  valeur,
  type,
  surChoix,
  prefixe = 'orientation',
  compact,
}: ProprietesSelecteurOrientation) {
  return (
    <div
      className="korvex-selecteur-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
      data-testid={`${prefixe}-selecteur`}
    >
      <span>Orientation :</span>
      {(['portrait', 'landscape'] as const).map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={valeur === o}
          className={valeur === o ? 'korvex-bouton-secondaire korvex-choix-actif' : 'korvex-bouton-secondaire'}
          data-testid={`${prefixe}-${o}`}
          onClick={() => surChoix(o)}
        >
          {MOT_ORIENTATION[o]}
        </button>
      ))}
      {!compact && (
        <span className="korvex-recommande">{`(Recommandé : ${MOT_ORIENTATION[orientationRecommandee(type)]})`}</span>
      )}
    </div>
  );
}
