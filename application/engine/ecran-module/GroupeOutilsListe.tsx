// The list header's tools group: inline on wider screens; on phones behind the "Outils" toggle,
// which opens them as a drop-down list. Without any tool offered there is no group.
import { useState } from 'react';
import { outilsOfferts, type ContexteOutilListe, type MoyensOutilListe, type OutilListe } from './outils-liste';

export interface ProprietesGroupeOutils {
  outils: readonly OutilListe[];
  contexte: ContexteOutilListe;
  moyens: MoyensOutilListe;
  telephone: boolean;
}

export function GroupeOutilsListe({ outils, contexte, moyens, telephone }: ProprietesGroupeOutils) {
  const [ouvert, setOuvert] = useState(false);
  const offerts = outilsOfferts(outils, contexte);
  if (offerts.length === 0) return null;
  const fermerTiroir = () => setOuvert(false);
  const liste = offerts.map(({ id, composant: Outil }) => (
    <Outil key={id} contexte={contexte} moyens={moyens} fermerTiroir={fermerTiroir} />
  ));
  if (!telephone) {
    return (
      <div className="korvex-outils-liste" data-testid={`outils-${contexte.module.id}`}>
        {liste}
      </div>
    );
  }
  return (
    <div className="korvex-outils-liste korvex-outils-tiroir">
      <button
        type="button"
        className="korvex-bouton-secondaire"
        aria-expanded={ouvert}
        data-testid={`btn-outils-${contexte.module.id}`}
        onClick={() => setOuvert(!ouvert)}
      >
        {ouvert ? 'Outils ▴' : 'Outils ▾'}
      </button>
      {ouvert && (
        <div className="korvex-outils-menu" data-testid={`outils-${contexte.module.id}`}>
          {liste}
        </div>
      )}
    </div>
  );
}
