// The organisation's identity: each edit reaches the shell at once, the button stores them.
import type { FormEvent } from 'react';
import { libelleOptionPays, PAYS } from '../../engine/champs/pays';
import { avecPays, type OrganisationSettings } from '../parametres-organisation';
import { TEXTES_PARAMETRES as T } from './messages';
import { avecChamp, CHAMPS_IDENTITE, codePaysAffiche } from './reglages';

export interface ProprietesSectionIdentite {
  readonly structure: OrganisationSettings;
  readonly occupe: boolean;
  /** Applies an edit to the latest settings, so chained edits start from one another. */
  modifier(edition: (courante: OrganisationSettings) => OrganisationSettings): void;
  surEnregistrer(): void;
}

export function SectionIdentite({ structure: s, occupe, modifier, surEnregistrer }: ProprietesSectionIdentite) {
  const surEnvoi = (e: FormEvent) => {
    e.preventDefault();
    surEnregistrer();
  };
  const champs = (liste: typeof CHAMPS_IDENTITE) =>
    liste.map((c) => (
      <ChampTexte
        key={c.id}
        definition={c}
        valeur={s[c.cle]}
        surChangement={(v) => modifier((courante) => avecChamp(courante, c.cle, v))}
      />
    ));
  return (
    <form id="param-identite" className="korvex-param-section" onSubmit={surEnvoi}>
      <h3>{T.titreIdentite}</h3>
      <div className="korvex-param-grille">
        {champs(CHAMPS_IDENTITE.slice(0, 1))}
        <div className="korvex-bloc-champ">
          <label htmlFor="param-pays">{T.pays}</label>
          <select
            id="param-pays"
            className="korvex-saisie"
            value={codePaysAffiche(s)}
            onChange={(e) => {
              const code = e.currentTarget.value;
              modifier((courante) => avecPays(courante, code));
            }}
          >
            {PAYS.map((pays) => (
              <option key={pays.code} value={pays.code}>
                {libelleOptionPays(pays)}
              </option>
            ))}
          </select>
        </div>
        {champs(CHAMPS_IDENTITE.slice(1))}
        <div className="korvex-bloc-champ pleine">
          <label htmlFor="param-mentions">{T.mentions}</label>
          <textarea
            id="param-mentions"
            className="korvex-saisie korvex-param-mentions"
            rows={3}
            value={s.mentionsDroite}
            onChange={(e) => {
              const texte = e.currentTarget.value;
              modifier((courante) => avecChamp(courante, 'mentionsDroite', texte));
            }}
          />
        </div>
      </div>
      <div className="korvex-param-actions">
        <button type="submit" className="korvex-bouton principal" data-testid="btn-sauver-structure" disabled={occupe}>
          {T.enregistrerIdentite}
        </button>
      </div>
    </form>
  );
}

function ChampTexte({
  definition,
  valeur,
  surChangement,
}: {
  definition: (typeof CHAMPS_IDENTITE)[number];
  valeur: string;
  surChangement: (valeur: string) => void;
}) {
  return (
    <div className="korvex-bloc-champ">
      <label htmlFor={definition.id}>{definition.libelle}</label>
      <input
        id={definition.id}
        className="korvex-saisie"
        data-testid={definition.testId}
        value={valeur}
        onChange={(e) => surChangement(e.currentTarget.value)}
      />
    </div>
  );
}
