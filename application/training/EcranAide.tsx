// The interactive help: "Prise en main", then one topic per module, built from its definition.
import './formation.css';
import { useState } from 'react';
import { MODULES, PRODUIT } from '../engine/definitions';
import type { ModuleDefinition, ProductDefinition } from '../engine/definitions';
import { cartesDemarrage, contenuSujetModule, ID_DEMARRAGE, sujetsAide } from './aide';
import { IconeAide, TexteSegments } from './composants-communs';
import { EDITEUR, type Editeur } from './editeur';
import { TEXTES_AIDE } from './messages';

export interface ProprietesEcranAide {
  surOuvrirFormation: () => void;
  surOuvrirModule: (moduleId: string) => void;
  modules?: readonly ModuleDefinition[];
  produit?: ProductDefinition;
  editeur?: Editeur;
}

export function EcranAide({
  surOuvrirFormation,
  surOuvrirModule,
  modules = MODULES,
  produit = PRODUIT,
  editeur = EDITEUR,
}: ProprietesEcranAide) {
  // Nothing is remembered: the screen opens on "Prise en main" each time.
  const [sujet, setSujet] = useState(ID_DEMARRAGE);
  const module = modules.find((m) => m.id === sujet);

  return (
    <section className="korvex-aide" data-testid="ecran-aide">
      <div className="korvex-aide-tete">
        <div>
          <h2>{TEXTES_AIDE.titre(produit.nom)}</h2>
          <p>{TEXTES_AIDE.sousTitre(editeur.numeroSupport)}</p>
        </div>
        <button type="button" className="korvex-bouton principal" onClick={surOuvrirFormation}>
          <IconeAide nom="formation" />
          {TEXTES_AIDE.ouvrirFormation}
        </button>
      </div>

      <div className="korvex-aide-sujets" role="group" aria-label={TEXTES_AIDE.sujets}>
        {sujetsAide(modules).map((s) => (
          <button
            key={s.id}
            type="button"
            className={s.id === sujet ? 'korvex-aide-sujet actif' : 'korvex-aide-sujet'}
            aria-pressed={s.id === sujet}
            data-testid={`aide-sujet-${s.id}`}
            onClick={() => setSujet(s.id)}
          >
            {s.icone !== undefined && <IconeAide nom={s.icone} taille={18} />}
            {s.libelle}
          </button>
        ))}
      </div>

      {module === undefined ? (
        <div className="korvex-aide-cartes">
          {cartesDemarrage().map((carte, i) => (
            <article key={carte.titre} className="korvex-aide-carte">
              <h3>
                <span className="korvex-aide-numero">{i + 1}</span>
                {carte.titre}
              </h3>
              <p>
                <TexteSegments paragraphe={carte.texte} />
              </p>
            </article>
          ))}
        </div>
      ) : (
        <SujetModule module={module} surOuvrirModule={surOuvrirModule} />
      )}
    </section>
  );
}

function SujetModule({
  module,
  surOuvrirModule,
}: {
  module: ModuleDefinition;
  surOuvrirModule: (moduleId: string) => void;
}) {
  const contenu = contenuSujetModule(module);
  return (
    <article className="korvex-aide-carte" data-testid={`aide-contenu-${module.id}`}>
      <h3>{contenu.titre}</h3>
      <p>
        <TexteSegments paragraphe={contenu.objet} />
      </p>
      <ol>
        {contenu.etapes.map((etape, i) => (
          <li key={i}>
            <TexteSegments paragraphe={etape} />
          </li>
        ))}
      </ol>
      <button type="button" className="korvex-bouton principal" onClick={() => surOuvrirModule(contenu.moduleId)}>
        <IconeAide nom={contenu.icone} />
        {contenu.boutonOuvrir}
      </button>
    </article>
  );
}
