// The detail view of one record: every field with its short label, the version and the
// status, and the record actions offered for it.
import { libelleCourt } from '../champs/libelles';
import { champStatut, typeChamp } from '../definitions';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { BadgeStatut } from './Badges';
import { BoutonsActions, type ProprietesBoutonsActions } from './BoutonsActions';
import { texteValeur } from './cellules';

/** A value longer than this takes the whole width of the detail grid. */
const LONGUEUR_PLEINE_LARGEUR = 26;

export function titreFiche(module: ModuleDefinition, fiche: Fiche): string {
  const premiere = module.colonnes[0];
  const valeur = premiere !== undefined ? fiche[premiere] : undefined;
  const texte =
    valeur === undefined || valeur === null || String(valeur) === '' ? String(fiche.id).slice(0, 8) : String(valeur);
  return `Fiche ${module.objetCentral} — ${texte}`;
}

export function VueFiche({
  module,
  fiche,
  devise,
  grandEcran,
  actions,
  surRetourListe,
}: {
  module: ModuleDefinition;
  fiche: Fiche;
  devise: string;
  grandEcran: boolean;
  /** The record actions, offered for this record. */
  actions: Omit<ProprietesBoutonsActions, 'lieu' | 'fiches'>;
  surRetourListe: () => void;
}) {
  const statut = champStatut(module);
  return (
    <section className="korvex-vue-fiche" data-testid={`fiche-${module.id}`} aria-labelledby="korvex-titre-fiche">
      <header className="korvex-vue-entete">
        <div>
          <h2 id="korvex-titre-fiche">{titreFiche(module, fiche)}</h2>
          <p className="korvex-fiche-version">
            Version {String(fiche.version_enregistrement ?? 1)}
            {statut && <BadgeStatut statut={fiche[statut.cle]} />}
          </p>
        </div>
        {grandEcran && (
          <button type="button" className="korvex-bouton-secondaire" onClick={surRetourListe}>
            Retour à la liste
          </button>
        )}
      </header>
      <dl className="korvex-fiche-grille">
        {module.champs.map((champ) => {
          const brut = fiche[champ.cle];
          const absent = brut === undefined || brut === null || String(brut).trim() === '';
          const texte = absent ? '—' : texteValeur(champ, brut, devise);
          const pleine = typeChamp(champ) === 'textarea' || texte.length > LONGUEUR_PLEINE_LARGEUR;
          return (
            <div key={champ.cle} className={pleine ? 'korvex-fiche-champ korvex-pleine-largeur' : 'korvex-fiche-champ'}>
              <dt title={champ.libelle}>{libelleCourt(champ, devise)}</dt>
              <dd>{!absent && typeChamp(champ) === 'statut' ? <BadgeStatut statut={brut} /> : texte}</dd>
            </div>
          );
        })}
      </dl>
      <div className="korvex-fiche-actions">
        <BoutonsActions {...actions} lieu="fiche" fiches={[fiche]} />
      </div>
    </section>
  );
}
