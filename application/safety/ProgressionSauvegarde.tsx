// How far an export or a restore got, in percent of rows: they take seconds on a large store.
import { TEXTES_PROGRESSION as T } from './messages';

export interface ProprietesProgression {
  /** What is being done to the rows: read for an export, written for a restore. */
  sens: 'lecture' | 'ecriture';
  pourcent: number;
}

export function ProgressionSauvegarde({ sens, pourcent }: ProprietesProgression) {
  const libelle = sens === 'lecture' ? T.lecture : T.ecriture;
  return (
    <div className="korvex-surete-progression">
      <progress
        max={100}
        value={pourcent}
        aria-label={libelle}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={pourcent}
        data-testid="progression-sauvegarde"
      />
      <span aria-hidden="true">{T.pourcent(libelle, pourcent)}</span>
    </div>
  );
}
