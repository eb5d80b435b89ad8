// The dashboard: who works for which organisation, the totals and the way into each module.
import { useState, type ReactNode } from 'react';
import './tableau-de-bord.css';
import { libelleRole } from '../access/roles';
import { trouverPays } from '../engine/champs';
import { MODULES, nomCourtModule } from '../engine/definitions';
import { cartesAccueil, totalFiches } from './cartes-accueil';
import type { ClasseEcran } from '../interface/classe-ecran';
import type { OrganisationSettings } from '../documents/parametres-organisation';
import { BoutonOccupe } from '../interface/BoutonOccupe';
import { Icone } from '../interface/Icone';

export interface ProprietesTableauDeBord {
  classe: ClasseEcran;
  structure: OrganisationSettings;
  nomComplet: string;
  role: string;
  compteurs: Readonly<Record<string, number>>;
  /** Report figures of the cards, by card key. */
  totaux?: Readonly<Record<string, number>>;
  /** Opens the view a card leads to. */
  surOuvrirVue?: (vue: string) => void;
  /** Loading the examples is offered only when this is given (principal device, role that may write). */
  surChargerExemples?: () => Promise<void>;
  surOuvrirModule(moduleId: string): void;
  /** "Guide interactif": the help, when it is registered. */
  surOuvrirAide?: () => void;
  /** On a secondary device: whether the principal answers. */
  collaborateur?: { enLigne: boolean };
  /** Notices under the banner (the principal's automatic backups). */
  avis?: ReactNode;
}

export function TableauDeBord({
  classe,
  structure,
  nomComplet,
  role,
  compteurs,
  totaux,
  surOuvrirVue,
  surChargerExemples,
  surOuvrirModule,
  surOuvrirAide,
  collaborateur,
  avis,
}: ProprietesTableauDeBord) {
  const [chargement, setChargement] = useState(false);
  const total = totalFiches(compteurs);
  const telephone = classe === 'telephone';
  const pays = trouverPays(structure.paysCode).nom;
  const libelle = libelleRole(role);

  const charger = async () => {
    if (surChargerExemples === undefined || chargement) return;
    setChargement(true);
    try {
      await surChargerExemples();
    } finally {
      setChargement(false);
    }
  };

  return (
    <div className="korvex-tableau-de-bord">
      <section className="korvex-bandeau-accueil">
        <h2>Tableau de bord — {structure.nomOrganisme}</h2>
        {telephone ? (
          <div className="korvex-puces">
            <span className="korvex-puce">
              {pays} · {structure.devise}
            </span>
            <span className="korvex-puce">
              {nomComplet} ({libelle})
            </span>
          </div>
        ) : (
          <p className="korvex-ligne-session">
            {pays} · {structure.devise} · Session : <strong>{nomComplet}</strong> ({libelle})
          </p>
        )}
        {((surChargerExemples !== undefined && total === 0) || surOuvrirAide !== undefined) && (
          <div className="korvex-actions-accueil">
            {surChargerExemples !== undefined && total === 0 && (
              <BoutonOccupe
                className="korvex-bouton principal"
                data-testid="charger-exemples-accueil"
                occupe={chargement}
                onClick={charger}
              >
                <Icone nom="ajouter" />
                Charger des exemples (5 modules)
              </BoutonOccupe>
            )}
            {surOuvrirAide !== undefined && (
              <button type="button" className="korvex-bouton" onClick={surOuvrirAide}>
                <Icone nom="aide" />
                Guide interactif
              </button>
            )}
          </div>
        )}
        {avis}
      </section>

      <div className="korvex-accueil-cartes">
        {cartesAccueil({ compteurs, collaborateur, totaux, devise: structure.devise }).map((c) => {
          const contenu = (
            <>
              <span className="korvex-accueil-carte-libelle">{c.libelle}</span>
              <span className={`korvex-accueil-carte-valeur${c.etat ? ` etat ${c.etat}` : ''}`}>{c.valeur}</span>
            </>
          );
          return c.vue !== undefined && surOuvrirVue !== undefined ? (
            <button
              key={c.cle}
              type="button"
              className="korvex-accueil-carte ouvrante"
              data-testid={c.testId}
              onClick={() => surOuvrirVue(c.vue as string)}
            >
              {contenu}
              {c.indication && <span className="korvex-visuellement-cache">, {c.indication}</span>}
            </button>
          ) : (
            <div key={c.cle} className="korvex-accueil-carte" data-testid={c.testId}>
              {contenu}
            </div>
          );
        })}
      </div>

      <h2 className="korvex-titre-section">Accès rapide aux cinq modules</h2>
      <ul className="korvex-acces-rapide">
        {MODULES.map((m) => (
          <li key={m.id}>
            <button type="button" data-testid={`acces-${m.id}`} onClick={() => surOuvrirModule(m.id)}>
              <span className="korvex-acces-icone">
                <Icone nom={m.icone} taille={24} />
              </span>
              <span className="korvex-acces-nom">{telephone ? nomCourtModule(m) : m.nom}</span>
              <span className="korvex-compteur" aria-label={`${compteurs[m.id] ?? 0} enregistrements`}>
                {compteurs[m.id] ?? 0}
              </span>
              <Icone nom="chevron-droite" taille={18} className="korvex-acces-chevron" />
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}
