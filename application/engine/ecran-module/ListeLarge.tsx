// The list on wide screens: a selection column, the module's first six columns with their
// full labels (click to sort), and the row actions.
import { trouverChamp, typeChamp } from '../definitions';
import { estMontantListe } from '../champs/montants';
import type { ModuleDefinition } from '../definitions/types';
import { BadgeExemple } from './Badges';
import { ValeurCellule, texteValeur } from './cellules';
import { EnteteTri, TableListe, type ColonneTable } from './TableListe';
import { POIDS_TEXTE_COURT, POIDS_TEXTE_LIBRE } from '../liste/largeurs-colonnes';
import { Icone } from '../../interface/Icone';
import type { ProprietesListe } from './proprietes-liste';

export const HAUTEUR_LIGNE_LARGE = 48;

/**
 * A width that fits what a column holds, or for a free-text column its weight in sharing the
 * rest of the row: names and designations before option lists and notes.
 */
function colonneLarge(module: ModuleDefinition, cle: string): ColonneTable {
  const champ = trouverChamp(module, cle);
  if (!champ) return { cle, poidsLibre: POIDS_TEXTE_LIBRE };
  const type = typeChamp(champ);
  if (type === 'date') return { cle, largeur: '112px' };
  if (estMontantListe(champ) || type === 'entier' || type === 'decimal' || type === 'calcule') {
    return { cle, largeur: '140px' };
  }
  if (type === 'statut') return { cle, largeur: '170px' };
  return { cle, poidsLibre: type === 'texte' ? POIDS_TEXTE_COURT : POIDS_TEXTE_LIBRE };
}

function alignementLarge(module: ModuleDefinition, cle: string): string {
  const champ = trouverChamp(module, cle);
  if (!champ) return '';
  const type = typeChamp(champ);
  if (estMontantListe(champ) || type === 'entier' || type === 'decimal') return 'korvex-droite';
  if (type === 'statut' || type === 'date') return 'korvex-centre';
  return '';
}

export function ListeLarge(p: ProprietesListe) {
  const { module, criteres, presentation } = p;
  const colonnes = module.colonnes.slice(0, 6);
  const premier = trouverChamp(module, colonnes[0]);

  return (
    <TableListe
      liste={p}
      classe="korvex-liste-large"
      hauteurLigne={HAUTEUR_LIGNE_LARGE}
      premiere={{ texte: (fiche) => texteValeur(premier, fiche[colonnes[0]], p.devise), badgeEmpile: false }}
      colonnes={colonnes.slice(1).map((cle) => colonneLarge(module, cle))}
      colonneFin="korvex-col-actions"
      entetes={
        <>
          {colonnes.map((cle) => (
            <EnteteTri
              key={cle}
              cle={cle}
              criteres={criteres}
              className={alignementLarge(module, cle)}
              libelle={trouverChamp(module, cle)?.libelle ?? cle}
              marques={[' [A-Z]', ' [Z-A]']}
              surTri={p.surTri}
              presentation={p.presentation}
            />
          ))}
          <th scope="col" className="korvex-col-actions">
            Actions
          </th>
        </>
      }
      cellules={(fiche, nom, numero) => (
        <>
          {colonnes.map((cle, c) => {
            const champ = trouverChamp(module, cle);
            const rendu = presentation?.cellule(fiche, cle);
            return (
              <td
                key={cle}
                className={`${alignementLarge(module, cle)}${rendu?.choisie ? ' korvex-cellule-choisie' : ''}`}
                title={texteValeur(champ, fiche[cle], p.devise)}
                style={rendu?.style}
                {...rendu?.attributs}
                onClick={presentation ? () => presentation.surClicCellule(fiche, cle, numero) : undefined}
                onDoubleClick={presentation ? () => presentation.surDoubleClicCellule(fiche, cle, numero) : undefined}
              >
                <span className="korvex-cellule">
                  {c === 0 && fiche.est_exemple === true && <BadgeExemple />}
                  <ValeurCellule champ={champ} valeur={fiche[cle]} devise={p.devise} />
                </span>
              </td>
            );
          })}
          <td className="korvex-col-actions">
            <span className="korvex-actions-ligne">
              <button
                type="button"
                className="korvex-bouton-secondaire korvex-petit"
                onClick={() => p.surOuvrir(fiche)}
              >
                Ouvrir
              </button>
              {p.peutEcrire && (
                <button
                  type="button"
                  className="korvex-bouton-icone"
                  aria-label="Modifier"
                  title={`Modifier ${nom}`}
                  onClick={() => p.surModifier(fiche)}
                >
                  <Icone nom="crayon" />
                </button>
              )}
            </span>
          </td>
        </>
      )}
    />
  );
}
