// The menus of phones and tablets: the modules drawer and the "Plus" sheet.
import { TEXTES_SESSION, type TextesSession } from './messages';
import { useEffect, useRef, type ReactNode } from 'react';
import { MODULES, nomCourtModule } from '../engine/definitions';
import { Icone } from '../interface/Icone';
import type { SectionMenu } from '../interface/vue';
import type { EntreeMenu } from './registre-vues';
import type { Theme } from './theme';

interface ActionsMenus {
  theme: Theme;
  /** The entries of the registered views, per menu section, for the connected account. */
  vues: EntreesVuesMenus;
  vueActive: string;
  moduleActif: string | null;
  surVue(vue: string): void;
  surModule(moduleId: string): void;
  surBasculerTheme(): void;
  surVerrouiller(): void;
  /** The session entry's labels (a secondary device disconnects). */
  textesSession?: TextesSession;
  surFermer(): void;
}

export interface EntreesVuesMenus {
  tiroir: Readonly<Record<SectionMenu, readonly EntreeMenu[]>>;
  plus: Readonly<Record<SectionMenu, readonly EntreeMenu[]>>;
}

function Entree({
  icone,
  libelle,
  actif,
  testId,
  surClic,
}: {
  icone: string;
  libelle: string;
  actif?: boolean;
  testId?: string;
  surClic(): void;
}) {
  return (
    <li>
      <button
        type="button"
        className={`korvex-entree-menu${actif ? ' actif' : ''}`}
        aria-current={actif ? 'page' : undefined}
        data-testid={testId}
        onClick={surClic}
      >
        <Icone nom={icone} />
        <span>{libelle}</span>
      </button>
    </li>
  );
}

function Section({ titre, children }: { titre: string; children: ReactNode }) {
  return (
    <section className="korvex-section-menu">
      <h2>{titre}</h2>
      <ul>{children}</ul>
    </section>
  );
}

/** A menu over the page: a tap on the backdrop closes it, focus goes to its first entry. */
function Panneau({
  classe,
  libelle,
  testId,
  surFermer,
  children,
}: {
  classe: string;
  libelle: string;
  testId: string;
  surFermer(): void;
  children: ReactNode;
}) {
  const panneau = useRef<HTMLElement>(null);
  useEffect(() => {
    panneau.current?.querySelector<HTMLButtonElement>('button')?.focus();
  }, []);
  return (
    <div className="korvex-voile" onClick={surFermer}>
      <nav
        ref={panneau}
        className={classe}
        aria-label={libelle}
        data-testid={testId}
        onClick={(e) => e.stopPropagation()}
      >
        {children}
      </nav>
    </div>
  );
}

/** The entries of registered views in one section; `prefixe` makes their test ids. */
function EntreesVues({ entrees, prefixe, p }: { entrees: readonly EntreeMenu[]; prefixe: string; p: ActionsMenus }) {
  return entrees.map((e) => (
    <Entree
      key={e.vue}
      icone={e.icone}
      libelle={e.libelle}
      actif={p.vueActive === e.vue}
      testId={`${prefixe}-${e.vue}`}
      surClic={() => p.surVue(e.vue)}
    />
  ));
}

const libelleTheme = (theme: Theme) => (theme === 'clair' ? 'Mode sombre' : 'Mode clair');
const iconeTheme = (theme: Theme) => (theme === 'clair' ? 'mode-sombre' : 'mode-clair');

export function TiroirModules(p: ActionsMenus) {
  return (
    <Panneau classe="korvex-tiroir" libelle="Menu principal" testId="drawer-modules" surFermer={p.surFermer}>
      {p.vues.tiroir.navigation.length > 0 && (
        <Section titre="Navigation">
          <EntreesVues entrees={p.vues.tiroir.navigation} prefixe="drawer" p={p} />
        </Section>
      )}
      <Section titre="Modules métier">
        {MODULES.map((m) => (
          <Entree
            key={m.id}
            icone={m.icone}
            libelle={m.nom}
            actif={p.moduleActif === m.id}
            testId={`drawer-${m.id}`}
            surClic={() => p.surModule(m.id)}
          />
        ))}
      </Section>
      {p.vues.tiroir.outils.length > 0 && (
        <Section titre="Administration & Outils">
          <EntreesVues entrees={p.vues.tiroir.outils} prefixe="drawer" p={p} />
        </Section>
      )}
      <Section titre="Session & Affichage">
        <Entree
          icone={iconeTheme(p.theme)}
          libelle={libelleTheme(p.theme)}
          testId="drawer-theme"
          surClic={p.surBasculerTheme}
        />
        <Entree
          icone="cadenas"
          libelle={(p.textesSession ?? TEXTES_SESSION.principal).tiroir}
          surClic={p.surVerrouiller}
        />
      </Section>
    </Panneau>
  );
}

/** Modules past the bottom bar's first three. */
export const MODULES_PLUS = MODULES.slice(3);

export function FeuillePlus(p: ActionsMenus) {
  return (
    <Panneau classe="korvex-feuille" libelle="Menu Plus" testId="drawer-plus" surFermer={p.surFermer}>
      <Section titre="Autres modules">
        {MODULES_PLUS.map((m) => (
          <Entree
            key={m.id}
            icone={m.icone}
            libelle={nomCourtModule(m)}
            actif={p.moduleActif === m.id}
            testId={`plus-${m.id}`}
            surClic={() => p.surModule(m.id)}
          />
        ))}
      </Section>
      {p.vues.plus.navigation.length > 0 && (
        <Section titre="Navigation">
          <EntreesVues entrees={p.vues.plus.navigation} prefixe="plus" p={p} />
        </Section>
      )}
      {p.vues.plus.outils.length > 0 && (
        <Section titre="Administration & Outils">
          <EntreesVues entrees={p.vues.plus.outils} prefixe="plus" p={p} />
        </Section>
      )}
      <Section titre="Affichage & Session">
        <Entree icone={iconeTheme(p.theme)} libelle={libelleTheme(p.theme)} surClic={p.surBasculerTheme} />
        <Entree
          icone="cadenas"
          libelle={(p.textesSession ?? TEXTES_SESSION.principal).plus}
          surClic={p.surVerrouiller}
        />
      </Section>
    </Panneau>
  );
}
