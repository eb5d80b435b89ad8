// The "liste" view: title and count, indicator cards, the list bar (search, status filter,
// add), the selection bar, then the list or the state that replaces it.
import type { ReactNode } from 'react';
import { champStatut } from '../definitions';
import type { Fiche } from '../definitions/types';
import { CartesIndicateurs } from './CartesIndicateurs';
import { compteEntete } from '../liste/compte-entete';
import { TOUS_STATUTS } from '../liste';
import { ListeEtroite } from './ListeEtroite';
import { ListeLarge } from './ListeLarge';
import type { ProprietesListe } from './proprietes-liste';
import { actionsOffertes } from './actions-fiche';
import { BoutonsActions, type ProprietesBoutonsActions } from './BoutonsActions';
import { sansPresentation, type UsePresentationListe } from './presentation-liste';

export interface ProprietesVueListe extends ProprietesListe {
  /** Every loaded record, before search and filter. */
  toutes: readonly Fiche[];
  chargement: boolean;
  telephone: boolean;
  /** The list tools group, drawn in the header after the count. */
  outils?: ReactNode;
  /** Called on every render: how the wide list draws its cells. */
  usePresentation?: UsePresentationListe;
  /** The record actions, offered for the selection. */
  actions: Omit<ProprietesBoutonsActions, 'lieu' | 'fiches'>;
  surRecherche(texte: string): void;
  surFiltre(statut: string): void;
  surAjouter(): void;
  surEffacerFiltres(): void;
}

export function VueListe({ usePresentation = sansPresentation, ...p }: ProprietesVueListe) {
  const { module } = p;
  const presentation = usePresentation(module, p.fiches);
  const statut = champStatut(module);
  const options = statut?.options ?? [];
  const nbSelection = p.selection.size;

  let contenu;
  if (p.chargement) {
    contenu = <p className="korvex-etat-liste">Chargement des données locales...</p>;
  } else if (p.toutes.length === 0) {
    contenu = (
      <div className="korvex-etat-liste">
        <p>{`Aucun élément enregistré dans ${module.nom}.`}</p>
        {p.peutEcrire && (
          <button type="button" className="korvex-bouton-principal" onClick={p.surAjouter}>
            Créer le premier élément
          </button>
        )}
      </div>
    );
  } else if (p.fiches.length === 0) {
    contenu = (
      <div className="korvex-etat-liste">
        <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
        <button type="button" className="korvex-bouton-secondaire" onClick={p.surEffacerFiltres}>
          Effacer les filtres
        </button>
      </div>
    );
  } else {
    // The alignment mode works on the wide list, phones included.
    contenu =
      p.telephone && !presentation?.modeActif ? (
        <ListeEtroite {...p} />
      ) : (
        <ListeLarge {...p} presentation={presentation} />
      );
  }

  return (
    <>
      <header className="korvex-liste-entete">
        <h2>{module.nom}</h2>
        <p className="korvex-compte">{compteEntete(p.fiches, p.peutEcrire)}</p>
        {p.outils}
      </header>
      <CartesIndicateurs module={module} affichees={p.fiches} devise={p.devise} />
      <div className="korvex-barre-liste" role="search">
        <input
          type="search"
          className="korvex-recherche"
          placeholder="Rechercher…"
          aria-label={`Rechercher dans ${module.nom}`}
          data-testid={`recherche-${module.id}`}
          value={p.criteres.recherche}
          onChange={(e) => p.surRecherche(e.target.value)}
        />
        {statut && options.length > 0 && (
          <select
            className="korvex-filtre"
            aria-label="Filtrer par statut"
            data-testid={`filtre-${module.id}`}
            value={p.criteres.filtreStatut}
            onChange={(e) => p.surFiltre(e.target.value)}
          >
            <option value={TOUS_STATUTS}>Tous</option>
            {options.map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </select>
        )}
        {p.peutEcrire && (
          <button
            type="button"
            className="korvex-bouton-ajouter"
            aria-label={`Ajouter ${module.objetCentral}`}
            title={`Ajouter ${module.objetCentral}`}
            data-testid={`ajouter-${module.id}`}
            onClick={p.surAjouter}
          >
            +
          </button>
        )}
      </div>
      {nbSelection > 0 && actionsOffertes(p.actions.actions, 'selection', p.actions.contexte).length > 0 && (
        <div className="korvex-barre-selection">
          <BoutonsActions {...p.actions} lieu="selection" fiches={p.toutes.filter((f) => p.selection.has(f.id))} />
        </div>
      )}
      {presentation?.modeActif && presentation.barre}
      {contenu}
    </>
  );
}
