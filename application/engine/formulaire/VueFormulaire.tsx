// The "formulaire" view: the fields of the module in the adaptive grid, saved with Enter
// or the submit button, left with Escape, "Annuler" or the back action.
import { useMemo } from 'react';
import type { KeyboardEvent } from 'react';
import { champsVisibles } from '../champs/validation';
import { trouverModuleParTable } from '../definitions';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { ChampFormulaire } from './ChampFormulaire';
import { disposerFormulaire, PLACE_PAR_DEFAUT } from './disposition';
import type { EtatFormulaire } from './etat';

export interface ProprietesVueFormulaire {
  module: ModuleDefinition;
  etat: EtatFormulaire;
  devise: string;
  telephone: boolean;
  grandEcran: boolean;
  enregistrementEnCours: boolean;
  tablesReference: Readonly<Record<string, readonly Fiche[]>>;
  surChangement: (cle: string, valeur: unknown) => void;
  surEnregistrer: () => void;
  surQuitter: () => void;
  /** Offered by the shell where training exists, outside training mode. */
  surEntrainement?: () => void;
  surCreationRapide: (cleChamp: string, cible: ModuleDefinition) => void;
  /** Another device changed or deleted the record being edited. */
  avis?: string;
}

export function VueFormulaire(p: ProprietesVueFormulaire) {
  const { module, etat } = p;
  const champs = useMemo(() => champsVisibles(module.champs, etat.valeurs), [module, etat.valeurs]);
  const places = useMemo(() => disposerFormulaire(champs, p.devise), [champs, p.devise]);
  const edition = etat.idEdition !== null;

  const surTouche = (e: KeyboardEvent<HTMLFormElement>) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      p.surQuitter();
    }
  };

  return (
    <form
      className={`korvex-vue-formulaire${p.telephone ? ' korvex-formulaire-telephone' : ''}`}
      noValidate
      onKeyDown={surTouche}
      onSubmit={(e) => {
        e.preventDefault();
        p.surEnregistrer();
      }}
    >
      <header className="korvex-vue-entete">
        <h2>{`${edition ? 'Modifier' : 'Enregistrer'} — ${module.objetCentral}`}</h2>
        {p.grandEcran && (
          <button type="button" className="korvex-bouton-secondaire" onClick={p.surQuitter}>
            Retour à la liste
          </button>
        )}
      </header>
      {p.avis ? (
        <p className="korvex-avis-formulaire" role="alert" data-testid="avis-fiche-modifiee-ailleurs">
          {p.avis}
        </p>
      ) : null}
      {!edition && p.surEntrainement && (
        <button
          type="button"
          className="korvex-bouton-secondaire korvex-bouton-entrainement"
          onClick={p.surEntrainement}
        >
          S'entraîner sur ce formulaire
        </button>
      )}
      <div className="korvex-grille-formulaire">
        {champs.map((champ) => {
          const cible = champ.reference ? trouverModuleParTable(champ.reference) : undefined;
          return (
            <ChampFormulaire
              key={champ.cle}
              champ={champ}
              valeur={etat.valeurs[champ.cle]}
              erreur={etat.erreurs[champ.cle]}
              devise={p.devise}
              place={places.get(champ.cle) ?? PLACE_PAR_DEFAUT}
              suggestions={champ.reference ? (p.tablesReference[champ.reference] ?? []) : undefined}
              creationRapide={
                cible
                  ? {
                      titre: `Créer rapidement : ${cible.objetCentral}`,
                      ouvrir: () => p.surCreationRapide(champ.cle, cible),
                    }
                  : undefined
              }
              surChangement={p.surChangement}
            />
          );
        })}
      </div>
      <div className="korvex-formulaire-boutons">
        <button type="button" className="korvex-bouton-secondaire" onClick={p.surQuitter}>
          Annuler
        </button>
        <button
          type="submit"
          className="korvex-bouton-principal"
          data-testid="bouton-enregistrer"
          disabled={p.enregistrementEnCours}
        >
          {edition ? 'Mettre à jour' : 'Enregistrer'}
        </button>
      </div>
    </form>
  );
}
