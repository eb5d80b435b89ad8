// The orientation each kind of document remembers, and the way back to the recommended ones.
import type { ReactNode } from 'react';
import { MESSAGES_PARAMETRES, TEXTES_PARAMETRES as T } from './messages';
import {
  LIGNES_ORIENTATION,
  messageOrientation,
  type GenreOrientation,
  type OrientationDocument,
  type OrientationsMemorisees,
} from './reglages';
import { useSuivi } from './useSuivi';

export interface ProprietesSectionOrientations {
  /** The remembered orientations, as read when the screen opened. */
  readonly orientations: OrientationsMemorisees;
  /** Remembers one kind's orientation; answers the memory as now stored. */
  choisirOrientation(genre: GenreOrientation, orientation: OrientationDocument): OrientationsMemorisees;
  /** Forgets the memory; answers the recommended orientations. */
  reinitialiserOrientations(): OrientationsMemorisees;
  /** The full orientation selector of one kind, showing `valeur`. */
  selecteurOrientation(
    genre: GenreOrientation,
    prefixeTestId: string,
    valeur: OrientationDocument,
    surChoix: (orientation: OrientationDocument) => void,
  ): ReactNode;
  surMessage(message: string): void;
}

export function SectionOrientations(p: ProprietesSectionOrientations) {
  const [orientations, setOrientations] = useSuivi(
    p.orientations,
    `${p.orientations.fiche}:${p.orientations.liste}:${p.orientations.vierge}`,
  );
  const surOrientation = (genre: GenreOrientation) => (orientation: OrientationDocument) => {
    setOrientations(p.choisirOrientation(genre, orientation));
    p.surMessage(messageOrientation(genre, orientation));
  };
  const surReinitialiser = () => {
    setOrientations(p.reinitialiserOrientations());
    p.surMessage(MESSAGES_PARAMETRES.orientationsRetablies);
  };
  return (
    <section
      id="param-orientation"
      className="korvex-param-section"
      data-testid="bloc-orientation-parametres"
      aria-labelledby="param-orientation-titre"
    >
      <h3 id="param-orientation-titre">{T.titreOrientation}</h3>
      <p className="korvex-param-texte">{T.texteOrientation}</p>
      <ul className="korvex-param-orientations">
        {LIGNES_ORIENTATION.map((l) => (
          <li key={l.genre} className="korvex-param-orientation">
            <span className="korvex-param-orientation-libelle">{l.libelle}</span>
            {p.selecteurOrientation(l.genre, l.prefixe, orientations[l.genre], surOrientation(l.genre))}
          </li>
        ))}
      </ul>
      <div className="korvex-param-actions">
        <button
          type="button"
          className="korvex-bouton secondaire"
          data-testid="btn-reset-orientation"
          onClick={surReinitialiser}
        >
          {T.reinitialiserOrientation}
        </button>
      </div>
    </section>
  );
}
